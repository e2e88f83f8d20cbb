#!/usr/bin/env python3
"""Lays out the browser build as it is deployed (web/dist):

- the program (pawmend.js, pawmend.wasm), the icons and the manifest are named by their content's
  hash (pawmend.3f9c0a1b2c4d.wasm), so a deployment never serves an old part beside a new one and
  a server may let browsers keep them for a year;
- index.html, the service worker (sw.js) and settings.json keep their names; the page and the
  worker carry the build's id and the hashed names;
- every file gets a brotli (.br) and a gzip (.gz) copy beside it, for servers that send them as
  they are (Caddy's `precompressed`, nginx's `brotli_static` / `gzip_static`).

The settings file is public to every player: one whose collector address carries a user or a
password is refused (the server adds those; web/README.md).

    package_web.py --program DIR --web DIR --settings FILE --icons DIR --out DIR [--note TEXT]

--program holds Emscripten's pawmend.js and pawmend.wasm, --web the page's templates (index.html,
sw.js, manifest.webmanifest), --icons a folder for the drawn icons (kept between builds), --out
the folder to write (replaced whole, through a sibling folder). --note is added to the loader as
a comment, which makes another build of the same program (the tests' second deployment).
"""
import argparse
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

import draw_icons

HASH_DIGITS = 12
# What the service worker keeps, besides the hashed files: the page and its settings.
PLACEHOLDER = re.compile(r"\{\{([A-Za-z_]+)\}\}")


class Refused(Exception):
    pass


def content_hash(data):
    return hashlib.sha256(data).hexdigest()[:HASH_DIGITS]


def hashed_name(name, data):
    stem, dot, extension = name.rpartition(".")
    return f"{stem}.{content_hash(data)}.{extension}"


def read(path):
    with open(path, "rb") as source:
        return source.read()


def collector_credentials_problem(settings_text, path):
    """Why the settings may not ship (a message that never quotes the address), or None."""
    try:
        settings = json.loads(settings_text)
    except ValueError as problem:
        return f"{path} is not JSON ({problem.msg} at line {problem.lineno})"
    analytics = settings.get("analytics") if isinstance(settings, dict) else None
    url = analytics.get("collectorUrl") if isinstance(analytics, dict) else None
    if not isinstance(url, str):
        return None
    if url.startswith("/") and not url.startswith("//"):  # a path on the page's own origin
        return None
    authority = re.sub(r"^([A-Za-z][A-Za-z0-9+.-]*:)?//", "", url, count=1)
    authority = re.split(r"[/?#]", authority, maxsplit=1)[0]
    if "@" in authority:
        return (f"{path}: analytics.collectorUrl carries a user or a password. Every player can read "
                f"settings.json, so they would get the column store's credentials. Point collectorUrl "
                f"at a path on the page's own server (\"/events\") and give the collector's address "
                f"with its credentials to the server instead (PAWMEND_COLLECTOR_URL for make serve; "
                f"web/README.md has the same rule for nginx).")
    return None


def compress(path):
    data = read(path)
    with open(path + ".gz.tmp", "wb") as out:
        # No name or time in the header: the same input gives the same bytes.
        with gzip.GzipFile(filename="", mode="wb", compresslevel=9, fileobj=out, mtime=0) as packed:
            packed.write(data)
    os.replace(path + ".gz.tmp", path + ".gz")
    subprocess.run(["brotli", "--force", "--quality=11", "--output=" + path + ".br", path], check=True)


def fill(template, values, name):
    def replace(match):
        key = match.group(1)
        if key not in values:
            raise Refused(f"{name}: no value for {{{{{key}}}}}")
        return values[key]
    return PLACEHOLDER.sub(replace, template)


def icons(icon_dir):
    """The drawn icons, drawn again only when the drawing script changed."""
    stamp = os.path.join(icon_dir, "drawn-by")
    script = content_hash(read(draw_icons.__file__))
    paths = [os.path.join(icon_dir, f"icon-{size}.png") for size in draw_icons.SIZES]
    if not (os.path.exists(stamp) and read(stamp).decode() == script and all(map(os.path.exists, paths))):
        draw_icons.write_icons(icon_dir)
        with open(stamp, "w") as out:
            out.write(script)
    return {size: read(path) for size, path in zip(draw_icons.SIZES, paths)}


def package(args):
    settings_text = read(args.settings).decode("utf-8")
    problem = collector_credentials_problem(settings_text, args.settings)
    if problem:
        raise Refused(problem)

    loader = read(os.path.join(args.program, "pawmend.js"))
    if args.note:
        loader += f"\n// {args.note}\n".encode()
    wasm = read(os.path.join(args.program, "pawmend.wasm"))
    files = {}  # name in the output folder -> bytes
    names = {}
    for key, name, data in [("js", "pawmend.js", loader), ("wasm", "pawmend.wasm", wasm)]:
        names[key] = hashed_name(name, data)
        files[names[key]] = data
    icon_names = {}
    for size, data in icons(args.icons).items():
        icon_names[size] = hashed_name(f"icon-{size}.png", data)
        files[icon_names[size]] = data

    manifest = json.loads(read(os.path.join(args.web, "manifest.webmanifest")))
    manifest["icons"] = [{"src": icon_names[size], "sizes": f"{size}x{size}", "type": "image/png",
                          "purpose": "any maskable"} for size in draw_icons.SIZES]
    manifest_bytes = (json.dumps(manifest, indent=2) + "\n").encode()
    names["manifest"] = hashed_name("manifest.webmanifest", manifest_bytes)
    files[names["manifest"]] = manifest_bytes

    # The build's id: the hash of every hashed file's name and of the page's and the worker's
    # templates, so any change to any of them is a new build.
    page_template = read(os.path.join(args.web, "index.html"))
    worker_template = read(os.path.join(args.web, "sw.js"))
    build_id = content_hash("\n".join(sorted(files)).encode() + page_template + worker_template)
    page_build = {"id": build_id, "js": names["js"], "wasm": names["wasm"], "jsBytes": len(loader),
                  "wasmBytes": len(wasm)}
    values = {"BUILD": json.dumps(page_build, separators=(",", ":")), "BUILD_ID": build_id,
              "JS": names["js"], "WASM": names["wasm"],
              "MANIFEST": names["manifest"], "ICON": icon_names[draw_icons.SIZES[0]],
              "THEME_COLOUR": manifest["theme_color"], "BACKGROUND_COLOUR": manifest["background_color"]}
    page = fill(page_template.decode(), values, "index.html")
    files["index.html"] = page.encode()
    cached = ["./", "settings.json"] + sorted(name for name in files if name != "index.html")
    worker_values = {"BUILD_ID": build_id, "FILES": json.dumps(cached)}
    files["sw.js"] = fill(worker_template.decode(), worker_values, "sw.js").encode()
    files["settings.json"] = settings_text.encode()

    # Written beside the old folder, then put in its place.
    out = os.path.abspath(args.out)
    staging = out + ".new"
    shutil.rmtree(staging, ignore_errors=True)
    os.makedirs(staging)
    for name, data in files.items():
        path = os.path.join(staging, name)
        with open(path, "wb") as target:
            target.write(data)
        compress(path)
    old = out + ".old"
    shutil.rmtree(old, ignore_errors=True)
    if os.path.exists(out):
        os.rename(out, old)
    os.rename(staging, out)
    shutil.rmtree(old, ignore_errors=True)
    return build_id, names


def main():
    parser = argparse.ArgumentParser(description="Lays out web/dist from the browser program.")
    for name in ("program", "web", "settings", "icons", "out"):
        parser.add_argument("--" + name, required=True)
    parser.add_argument("--note", default="")
    args = parser.parse_args()
    try:
        build_id, names = package(args)
    except Refused as problem:
        sys.exit(f"web: {problem}")
    except (OSError, subprocess.CalledProcessError) as problem:
        sys.exit(f"web: could not lay out {args.out}: {problem}")
    print(f"web: build {build_id} in {args.out} ({names['wasm']}, {names['js']})")


if __name__ == "__main__":
    main()

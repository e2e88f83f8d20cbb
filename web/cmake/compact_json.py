#!/usr/bin/env python3
"""Writes a JSON file again without indentation or spaces: the same document, fewer bytes."""
import json
import os
import sys


def refuse_duplicates(pairs):
    document = {}
    for key, value in pairs:
        if key in document:
            raise ValueError(f"the key {key!r} appears twice")
        document[key] = value
    return document


def main(source, target):
    with open(source, encoding="utf-8") as text:
        document = json.load(text, object_pairs_hook=refuse_duplicates)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(target + ".tmp", "w", encoding="utf-8") as out:
        json.dump(document, out, separators=(",", ":"), ensure_ascii=False)
    os.replace(target + ".tmp", target)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: compact_json.py SOURCE.json TARGET.json")
    try:
        main(sys.argv[1], sys.argv[2])
    except (OSError, ValueError) as problem:
        sys.exit(f"compact_json.py: {sys.argv[1]}: {problem}")

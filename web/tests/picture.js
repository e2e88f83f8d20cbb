// Reading a screenshot the way a player's eye does: a PNG decoded into pixels, the pixels of a
// colour picked out, and the patches they make (connected pixels with their size, middle and
// extent). Coordinates are the picture's pixels, origin top-left, y down.
import { inflateSync } from 'node:zlib';

// An 8-bit, non-interlaced PNG (grey, grey+alpha, RGB or RGBA, as a browser writes them) as
// { width, height, rgba } with four bytes a pixel.
export function decodePng(buffer) {
  const signature = [137, 80, 78, 71, 13, 10, 26, 10];
  if (!signature.every((byte, i) => buffer[i] === byte)) throw new Error('not a PNG');
  let width = 0, height = 0, colourType = 0;
  const data = [];
  for (let at = 8; at < buffer.length;) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('latin1', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const depth = body[8];
      colourType = body[9];
      if (depth !== 8 || body[12] !== 0) throw new Error(`unsupported PNG: depth ${depth}, interlace ${body[12]}`);
    } else if (type === 'IDAT') {
      data.push(body);
    } else if (type === 'IEND') {
      break;
    }
    at += 12 + length;
  }
  const channels = { 0: 1, 2: 3, 4: 2, 6: 4 }[colourType];
  if (!channels) throw new Error(`unsupported PNG colour type ${colourType}`);
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = rows.subarray(y * stride, (y + 1) * stride);
    const above = y > 0 ? rows.subarray((y - 1) * stride, y * stride) : null;
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? out[i - channels] : 0;
      const b = above ? above[i] : 0;
      const c = above && i >= channels ? above[i - channels] : 0;
      let value = line[i];
      if (filter === 1) value += a;
      else if (filter === 2) value += b;
      else if (filter === 3) value += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        value += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[i] = value & 255;
    }
  }
  const rgba = new Uint8Array(width * height * 4);
  for (let p = 0; p < width * height; ++p) {
    const s = p * channels;
    const grey = channels < 3;
    rgba[p * 4] = rows[s];
    rgba[p * 4 + 1] = grey ? rows[s] : rows[s + 1];
    rgba[p * 4 + 2] = grey ? rows[s] : rows[s + 2];
    rgba[p * 4 + 3] = channels === 4 ? rows[s + 3] : channels === 2 ? rows[s + 1] : 255;
  }
  return { width, height, rgba };
}

// The picture's pixels for which `test(r, g, b)` holds, inside `area` ({ x0, y0, x1, y1 }, all of
// the picture when none), as a mask of 0 and 1.
export function pick(picture, test, area = null) {
  const { width, height, rgba } = picture;
  const { x0 = 0, y0 = 0, x1 = width, y1 = height } = area ?? {};
  const mask = new Uint8Array(width * height);
  for (let y = Math.max(0, Math.floor(y0)); y < Math.min(height, Math.ceil(y1)); ++y) {
    for (let x = Math.max(0, Math.floor(x0)); x < Math.min(width, Math.ceil(x1)); ++x) {
      const i = (y * width + x) * 4;
      if (test(rgba[i], rgba[i + 1], rgba[i + 2])) mask[y * width + x] = 1;
    }
  }
  return mask;
}

// The patches of a mask (pixels that touch side by side), largest first, each with its area, its
// middle (the mean of its pixels), its extent and its pixel nearest that middle (a point that is
// surely on the patch, also for a ring or a crescent).
export function patches(picture, mask, minArea = 1) {
  const { width, height } = picture;
  const seen = new Uint8Array(width * height);
  const found = [];
  const stack = [];
  for (let start = 0; start < mask.length; ++start) {
    if (!mask[start] || seen[start]) continue;
    const pixels = [];
    seen[start] = 1;
    stack.push(start);
    while (stack.length) {
      const p = stack.pop();
      pixels.push(p);
      const x = p % width, y = (p - x) / width;
      for (const [nx, ny] of [[x - 1, y], [x + 1, y], [x, y - 1], [x, y + 1]]) {
        if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
        const n = ny * width + nx;
        if (mask[n] && !seen[n]) {
          seen[n] = 1;
          stack.push(n);
        }
      }
    }
    if (pixels.length < minArea) continue;
    let sx = 0, sy = 0, minX = width, minY = height, maxX = 0, maxY = 0;
    for (const p of pixels) {
      const x = p % width, y = (p - x) / width;
      sx += x; sy += y;
      minX = Math.min(minX, x); maxX = Math.max(maxX, x);
      minY = Math.min(minY, y); maxY = Math.max(maxY, y);
    }
    const middle = { x: sx / pixels.length, y: sy / pixels.length };
    let inside = null, best = Infinity;
    for (const p of pixels) {
      const x = p % width, y = (p - x) / width;
      const d = (x - middle.x) ** 2 + (y - middle.y) ** 2;
      if (d < best) { best = d; inside = { x, y }; }
    }
    found.push({ area: pixels.length, middle, inside, minX, maxX, minY, maxY,
                 width: maxX - minX + 1, height: maxY - minY + 1 });
  }
  return found.sort((a, b) => b.area - a.area);
}

// How many pixels of `area` pass `test`.
export function count(picture, test, area = null) {
  return pick(picture, test, area).reduce((sum, v) => sum + v, 0);
}

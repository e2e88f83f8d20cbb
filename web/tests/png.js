// Reads and compares the PNG pictures the browser tests take (Chromium's screenshots: 8 bits per
// channel, RGB or RGBA, not interlaced), with node's zlib alone.
import { inflateSync } from 'node:zlib';

export function decodePng(buffer) {
  if (buffer.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let offset = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const kind = buffer.toString('latin1', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const [depth, colour, , , interlace] = body.subarray(8, 13);
      channels = { 2: 3, 6: 4 }[colour];
      if (depth !== 8 || !channels || interlace !== 0) throw new Error(`unsupported PNG (depth ${depth}, colour ${colour})`);
    } else if (kind === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rgba = new Uint8Array(width * height * 4);
  let previous = new Uint8Array(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const row = new Uint8Array(stride);
    for (let x = 0; x < stride; ++x) {
      const left = x >= channels ? row[x - channels] : 0;
      const up = previous[x];
      const upLeft = x >= channels ? previous[x - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const [pa, pb, pc] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - upLeft)];
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      row[x] = (line[x] + predicted) & 0xff;
    }
    for (let x = 0; x < width; ++x) {
      for (let c = 0; c < 4; ++c) rgba[(y * width + x) * 4 + c] = c < channels ? row[x * channels + c] : 255;
    }
    previous = row;
  }
  return { width, height, rgba };
}

// The share of the pixels inside `rects` (CSS pixels, origin top-left: {left, top, right, bottom})
// whose colour differs from the golden's by more than `tolerance` in any channel.
export function differingShare(actual, golden, rects, tolerance = 48) {
  if (actual.width !== golden.width || actual.height !== golden.height)
    return { share: 1, reason: `${actual.width} x ${actual.height}, the golden is ${golden.width} x ${golden.height}` };
  let counted = 0;
  let differing = 0;
  for (const rect of rects) {
    for (let y = Math.max(0, Math.floor(rect.top)); y < Math.min(actual.height, Math.ceil(rect.bottom)); ++y) {
      for (let x = Math.max(0, Math.floor(rect.left)); x < Math.min(actual.width, Math.ceil(rect.right)); ++x) {
        const i = (y * actual.width + x) * 4;
        counted += 1;
        if (Math.max(Math.abs(actual.rgba[i] - golden.rgba[i]), Math.abs(actual.rgba[i + 1] - golden.rgba[i + 1]),
                     Math.abs(actual.rgba[i + 2] - golden.rgba[i + 2])) > tolerance) differing += 1;
      }
    }
  }
  return { share: counted === 0 ? 0 : differing / counted, reason: `${differing} of ${counted} pixels` };
}

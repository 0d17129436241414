// Completes the page folder after the link: the HTML and manifest, the
// icons (cut from the splash picture of the asset pack), and the service
// worker, versioned by a hash of every file it caches.
//   node finish.js PAGE_DIR WEB_SOURCE_DIR ASSETS_DIR
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const crypto = require('crypto');

const [pageDir, srcDir, assetsDir] = process.argv.slice(2);

// --- PNG: 8-bit RGBA, not interlaced (what the asset generator writes) ---------
function crc32(buf) {
  let c, crc = 0xffffffff;
  for (let n = 0; n < buf.length; n++) {
    c = (crc ^ buf[n]) & 0xff;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    crc = (crc >>> 8) ^ c;
  }
  return (crc ^ 0xffffffff) >>> 0;
}

function readPng(file) {
  const b = fs.readFileSync(file);
  let off = 8, width = 0, height = 0;
  const idat = [];
  while (off < b.length) {
    const len = b.readUInt32BE(off), type = b.toString('ascii', off + 4, off + 8);
    const data = b.subarray(off + 8, off + 8 + len);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[9] !== 6 || data[12] !== 0) throw new Error(file + ': not 8-bit RGBA');
    } else if (type === 'IDAT') {
      idat.push(data);
    }
    off += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * 4, px = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const f = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= 4 ? px[y * stride + x - 4] : 0;
      const up = y > 0 ? px[(y - 1) * stride + x] : 0;
      const ul = y > 0 && x >= 4 ? px[(y - 1) * stride + x - 4] : 0;
      let v = line[x];
      if (f === 1) v += a;
      else if (f === 2) v += up;
      else if (f === 3) v += (a + up) >> 1;
      else if (f === 4) {
        const p = a + up - ul, pa = Math.abs(p - a), pb = Math.abs(p - up), pc = Math.abs(p - ul);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? up : ul;
      }
      px[y * stride + x] = v & 0xff;
    }
  }
  return { width, height, px };
}

function writePng(file, img) {
  const stride = img.width * 4, raw = Buffer.alloc((stride + 1) * img.height);
  for (let y = 0; y < img.height; y++) img.px.copy(raw, y * (stride + 1) + 1, y * stride, (y + 1) * stride);
  const chunk = (type, data) => {
    const out = Buffer.alloc(12 + data.length);
    out.writeUInt32BE(data.length, 0);
    out.write(type, 4, 'ascii');
    data.copy(out, 8);
    out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
    return out;
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(img.width, 0);
  ihdr.writeUInt32BE(img.height, 4);
  ihdr[8] = 8;
  ihdr[9] = 6;
  fs.writeFileSync(file, Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', ihdr),
    chunk('IDAT', zlib.deflateSync(raw, { level: 9 })), chunk('IEND', Buffer.alloc(0))]));
}

// The square (x, y, side) of `img`, box-filtered down to `size` pixels.
function squareIcon(img, x0, y0, side, size) {
  const out = { width: size, height: size, px: Buffer.alloc(size * size * 4) };
  const k = side / size;
  for (let y = 0; y < size; y++) {
    for (let x = 0; x < size; x++) {
      const sum = [0, 0, 0, 0];
      let n = 0;
      for (let sy = Math.floor(y0 + y * k); sy < Math.floor(y0 + (y + 1) * k); sy++) {
        for (let sx = Math.floor(x0 + x * k); sx < Math.floor(x0 + (x + 1) * k); sx++) {
          const i = (sy * img.width + sx) * 4;
          for (let c = 0; c < 4; c++) sum[c] += img.px[i + c];
          n++;
        }
      }
      for (let c = 0; c < 4; c++) out.px[(y * size + x) * 4 + c] = Math.round(sum[c] / Math.max(1, n));
      out.px[(y * size + x) * 4 + 3] = 255;
    }
  }
  return out;
}

// --- the folder --------------------------------------------------------------
for (const f of ['index.html', 'manifest.webmanifest'])
  fs.copyFileSync(path.join(srcDir, f), path.join(pageDir, f));

// The title, the subtitle and the two hearts fill the square.
const splash = readPng(path.join(assetsDir, 'splash-screen.png'));
const side = Math.min(splash.width, splash.height);
const top = Math.max(0, Math.min(splash.height - side, Math.round(splash.height * 0.45 - side / 2)));
for (const size of [192, 512])
  writePng(path.join(pageDir, `icon-${size}.png`), squareIcon(splash, 0, top, side, size));

const files = fs.readdirSync(pageDir)
  .filter((f) => f !== 'sw.js' && fs.statSync(path.join(pageDir, f)).isFile()).sort();
const hash = crypto.createHash('sha256');
for (const f of files) {
  hash.update(f + '\0');
  hash.update(fs.readFileSync(path.join(pageDir, f)));
}
const version = hash.digest('hex').slice(0, 16);
const sw = fs.readFileSync(path.join(srcDir, 'sw.js'), 'utf8')
  .replace('@VERSION@', version)
  .replace('@FILES@', JSON.stringify(['./'].concat(files)));
fs.writeFileSync(path.join(pageDir, 'sw.js'), sw);
console.log(`page: ${pageDir} (build ${version})`);

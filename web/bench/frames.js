// What the frame-rate scripts share: counting the frames drawn over a while, a finger stroking
// the scene's targets meanwhile, and the 3D view's size.
import { playGuidedGesture } from '../tests/phonePage.js';

// Frames drawn, and the slowest tenth's frame time, over `ms` milliseconds of animation frames.
export function measureFrames(page, ms) {
  return page.evaluate((ms) => new Promise((resolve) => {
    const drawn = () => Module.ccall('pawmend_frames_drawn', 'number', [], []);
    const firstFrame = drawn();
    const start = performance.now();
    const stamps = [start];
    const tick = (now) => {
      stamps.push(now);
      if (now - start < ms) {
        requestAnimationFrame(tick);
        return;
      }
      const intervals = stamps.slice(1).map((t, i) => t - stamps[i]).sort((a, b) => a - b);
      resolve({ frames: drawn() - firstFrame, ms: now - start, p90Ms: intervals[Math.floor(intervals.length * 0.9)] ?? 0 });
    };
    requestAnimationFrame(tick);
  }), ms);
}

// Strokes by touch, a move each 1/60 s, until `stop()` says so.
export async function strokeUntil(page, cdp, stop) {
  while (!stop()) await playGuidedGesture(page, cdp, stop);
}

// The 3D view's pixels and multisampling at the end of the measurement, when this build says.
export function sceneView(page) {
  return page.evaluate(() => (typeof Module._pawmend_scene_view_pixels === 'function'
    ? { pixels: Module.ccall('pawmend_scene_view_pixels', 'number', [], []),
        samples: Module.ccall('pawmend_scene_view_samples', 'number', [], []) }
    : { pixels: 0, samples: 0 }));
}

// Colour sampling of decoded screenshots (see png.mjs): means, distances and a gradient check.

// Mean RGB of the square of half-size `radius` around (x, y), clipped to the image.
export function meanColor(image, x, y, radius) {
  const sum = [0, 0, 0];
  let count = 0;
  for (let j = Math.max(0, y - radius); j <= Math.min(image.height - 1, y + radius); ++j) {
    for (let i = Math.max(0, x - radius); i <= Math.min(image.width - 1, x + radius); ++i) {
      const p = image.pixel(i, j);
      sum[0] += p[0]; sum[1] += p[1]; sum[2] += p[2];
      ++count;
    }
  }
  return sum.map((s) => Math.round(s / count));
}

export function distance(a, b) {
  return Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

export function describeColor(c) {
  return '#' + c.map((v) => v.toString(16).padStart(2, '0')).join('');
}

// `count` colours down column x, from 1 % to 99 % of the height.
export function columnProfile(image, x, count) {
  const out = [];
  for (let k = 0; k < count; ++k) {
    const y = Math.round(image.height * (0.01 + (0.98 * k) / (count - 1)));
    out.push(meanColor(image, x, y, 2));
  }
  return out;
}

// True when the colours blend one way from first to last: the channel that changes most moves
// in one direction all along (steps back of a few levels are dithering), the ends differ, and no
// single step makes half of the change (two flat bands are not a gradient).
export function isGradient(profile, noise = 4) {
  const first = profile[0], last = profile[profile.length - 1];
  let channel = 0;
  for (let c = 1; c < 3; ++c) {
    if (Math.abs(last[c] - first[c]) > Math.abs(last[channel] - first[channel])) channel = c;
  }
  const direction = Math.sign(last[channel] - first[channel]);
  if (direction === 0) return false;
  const total = Math.abs(last[channel] - first[channel]);
  for (let k = 1; k < profile.length; ++k) {
    const step = (profile[k][channel] - profile[k - 1][channel]) * direction;
    if (step < -noise || step > total / 2) return false;
  }
  return true;
}

// The profile without lone samples that stand out from both neighbours (an object at the screen's
// edge, such as a platform of the merge area); the ends are kept.
export function withoutSpikes(profile, jump = 24) {
  return profile.filter((c, k) => {
    if (k === 0 || k === profile.length - 1) return true;
    const before = profile[k - 1], after = profile[k + 1];
    return !(distance(c, before) > jump && distance(c, after) > jump && distance(before, after) < jump);
  });
}

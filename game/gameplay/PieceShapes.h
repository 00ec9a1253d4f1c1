#pragma once
// The sizes the board's pieces are built and played with, shared by the game's templates and the
// level authoring tool's, so an authored level looks and stacks like the one played.

// Pillar geometry: segment i's centre at kSegmentStart + kSegmentStep * i, ring slot k at
// kSlotStart + kSlotStep * k above the pillar's base.
namespace PillarShape {
inline constexpr int kSegments = 8;
inline constexpr float kSegmentStart = 0.17f;
inline constexpr float kSegmentStep = 0.34f;
inline constexpr float kSlotStart = 0.22f;
inline constexpr float kSlotStep = 0.34f;
inline constexpr float kColliderRadius = 0.45f;
inline constexpr float kColliderCenterY = 0.75f;
inline constexpr float kRadius = 0.2f;
inline constexpr float kBaseRadius = 0.46f;
inline constexpr float kCapRadius = 0.24f;
}  // namespace PillarShape

// A ring lies flat: kRadius to the tube's centre line, kTube the tube's radius.
namespace RingShape {
inline constexpr float kRadius = 0.4f;
inline constexpr float kTube = 0.14f;
}  // namespace RingShape

namespace PlatformShape {
inline constexpr float kRadius = 0.36f;
}  // namespace PlatformShape

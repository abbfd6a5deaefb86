#pragma once
// Basic host types: times, words, super class ids.
#include <cstdint>

using TimeValue = int32_t;   // host time in ticks
using DWORD = uint32_t;
using SClass_ID = uint32_t;
using ChannelMask = uint32_t;

constexpr TimeValue TICKS_PER_SECOND = 4800;
constexpr TimeValue TICKS_PER_FRAME = 160;  // 30 frames per second
constexpr TimeValue TIME_NEGINFINITY = INT32_MIN;  // 0x80000000
constexpr TimeValue TIME_POSINFINITY = INT32_MAX;  // 0x7FFFFFFF

inline TimeValue GetTicksPerFrame() { return TICKS_PER_FRAME; }

// Super class ids the plug-in and the host test for.
constexpr SClass_ID SUPERCLASS_GEOMOBJECT = 16;
constexpr SClass_ID SUPERCLASS_HELPER = 0x700;
constexpr SClass_ID SUPERCLASS_WSM_MODIFIER = 0x820;
constexpr SClass_ID SUPERCLASS_WSM_OBJECT = 0x830;
constexpr SClass_ID SUPERCLASS_PARAMBLOCK = 0x2000;
constexpr SClass_ID SUPERCLASS_NODE = 1;

// Object channels (bit masks).
constexpr ChannelMask TOPO_CHANNEL = 1u << 0;
constexpr ChannelMask GEOM_CHANNEL = 1u << 1;
constexpr ChannelMask ALL_CHANNELS = 0xFFFFFFFFu;
// Channel numbers used by Object::UpdateValidity.
constexpr int TOPO_CHAN_NUM = 0;
constexpr int GEOM_CHAN_NUM = 1;

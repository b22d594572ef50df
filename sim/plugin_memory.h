#pragma once

// Reads of memory that a plug-in hands to a callback (points, memory blocks,
// texts). All such reads go through here, once, into the callback's own copy.

#include <cstddef>
#include <cstring>

namespace colonyx {

// Copies n bytes from a plug-in's pointer. The caller has checked for null.
void ReadPluginMemory(void* dst, const void* src, size_t n);
// Writes n bytes to a plug-in's pointer (GetHome). The caller has checked for null.
void WritePluginMemory(void* dst, const void* src, size_t n);

}  // namespace colonyx

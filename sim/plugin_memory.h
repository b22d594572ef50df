#pragma once

// Reads of memory that a plug-in hands to a callback (points, memory blocks,
// texts). All such reads go through here, once, into the callback's own copy.
// The pointer may be wild: during a guarded plug-in call a fault in the copy
// is taken back by the guard and reported as the plug-in's crash, naming the
// callback.

#include <cstddef>
#include <cstring>

namespace colonyx {

// Copies n bytes from a plug-in's pointer. The caller has checked for null.
void ReadPluginMemory(void* dst, const void* src, size_t n, const char* callback = nullptr);
// Writes n bytes to a plug-in's pointer (GetHome). The caller has checked for null.
void WritePluginMemory(void* dst, const void* src, size_t n, const char* callback = nullptr);

}  // namespace colonyx

#include "plugin_memory.h"

namespace colonyx {

void ReadPluginMemory(void* dst, const void* src, size_t n) { std::memcpy(dst, src, n); }

void WritePluginMemory(void* dst, const void* src, size_t n) { std::memcpy(dst, src, n); }

}  // namespace colonyx

/* The query baseline's callee: reads one byte of a 64 x 64 array, the least
 * that a query of the arena can do. Kept in its own library so that nothing
 * can inline it. */
#include <stdint.h>

#include "colonyx_plugin.h"

CX_EXPORT int32_t BenchReadByte(void *context, int32_t x, int32_t y)
{
    const uint8_t(*cells)[64] = (const uint8_t(*)[64])context;
    return cells[x & 63][y & 63];
}

/* A plug-in that calls one query callback many times per turn, through the
 * table as any plug-in does. The benchmark writes what to ask into the ant's
 * memory block (QueryOrder) and reads the sum back. BenchQueryLoop is the
 * baseline: the very same loop, calling a plain function pointer. */
#include <stdint.h>

#include "colonyx_plugin.h"
#include "query_loop.h"
#include "query_order.h"

CX_EXPORT void ExecAI(TAntCallbacks cb, TAntMemory *memory)
{
    QueryOrder *order = (QueryOrder *)memory->bytes;
    int32_t sum = 0;
    switch (order->query) {
    case QueryFoodAt:
#define CALL(x, y) cb.FoodAt.code(cb.FoodAt.context, x, y)
        BENCH_QUERY_LOOP(order->count, sum, CALL);
#undef CALL
        break;
    case QueryAntAt:
#define CALL(x, y) cb.AntAt.code(cb.AntAt.context, x, y)
        BENCH_QUERY_LOOP(order->count, sum, CALL);
#undef CALL
        break;
    case QueryScentAt:
#define CALL(x, y) cb.ScentAt.code(cb.ScentAt.context, x, y)
        BENCH_QUERY_LOOP(order->count, sum, CALL);
#undef CALL
        break;
    case QueryGetEnergy:
#define CALL(x, y) ((void)(x), (void)(y), cb.GetEnergy.code(cb.GetEnergy.context))
        BENCH_QUERY_LOOP(order->count, sum, CALL);
#undef CALL
        break;
    default:
        break;
    }
    order->sum = sum;
}

typedef int32_t (*BenchReadFn)(void *context, int32_t x, int32_t y);

CX_EXPORT int32_t BenchQueryLoop(BenchReadFn read, void *context, int32_t count)
{
    int32_t sum = 0;
#define CALL(x, y) read(context, x, y)
    BENCH_QUERY_LOOP(count, sum, CALL);
#undef CALL
    return sum;
}

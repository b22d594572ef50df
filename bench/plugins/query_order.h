/* What the benchmark asks the querying plug-in to do, in the ant's memory
 * block. Shared by the plug-in (C) and the benchmark (C++). */
#ifndef COLONYX_BENCH_QUERY_ORDER_H
#define COLONYX_BENCH_QUERY_ORDER_H

#include <stdint.h>

enum { QueryNone = 0, QueryFoodAt = 1, QueryAntAt = 2, QueryScentAt = 3, QueryGetEnergy = 4 };

typedef struct QueryOrder {
    int32_t query;  /* one of the Query* values */
    int32_t count;  /* calls per turn */
    int32_t sum;    /* written back: the answers summed */
} QueryOrder;

#endif

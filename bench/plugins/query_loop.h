/* The loop shape shared by the querying plug-in and its baseline: `count`
 * calls of CALL(x, y) over the offsets of an 8 x 8 block round the ant, the
 * answers summed so that none of them is dead. */
#ifndef COLONYX_BENCH_QUERY_LOOP_H
#define COLONYX_BENCH_QUERY_LOOP_H

#define BENCH_QUERY_LOOP(count, sum, CALL)             \
    do {                                               \
        for (int32_t i_ = 0; i_ < (count); ++i_) {     \
            const int32_t x_ = (i_ & 7) - 3;           \
            const int32_t y_ = ((i_ >> 3) & 7) - 3;    \
            (sum) += (int32_t)(CALL(x_, y_));          \
        }                                              \
    } while (0)

#endif

/* Built twice, as helper_a.so and helper_b.so: both export cx_shared_helper,
 * each must keep calling its own. It also defines main, which every program
 * defines too: the program must not capture it. */
#include "colonyx_plugin.h"

__attribute__((visibility("default"))) const char *cx_shared_helper(void) { return "helper of " HELPER_NAME; }

__attribute__((visibility("default"))) int main(void) { return 42; }

CX_EXPORT void ExecAI(TAntCallbacks callbacks, TAntMemory *memory) {
    (void)memory;
    cxLogText(&callbacks, cx_shared_helper());
    cxLogText(&callbacks, main() == 42 ? "own main" : "someone else's main");
}

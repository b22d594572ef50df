/* A plug-in whose ants stand still: a quiet, well-behaved team for window tests. */
#include <string.h>

#include "colonyx_plugin.h"

static void setText(TShortString *s, const char *text) {
    const size_t n = strlen(text);
    s->length = (uint8_t)n;
    memcpy(s->chars, text, n);
}

CX_EXPORT void AIInfo(TAIInfo *info) {
    memset(info, 0, sizeof *info);
    setText(&info->Name, "Idle");
    setText(&info->Text2, "stands still");
    setText(&info->Text3, "window tests");
}

CX_EXPORT void ExecAI(TAntCallbacks callbacks, TAntMemory *memory) {
    (void)callbacks;
    (void)memory;
}

#pragma once

// One run of parlun: options, text, voice, then speaking aloud or rendering. Returns the exit code.
int RunParlun(int argc, char **argv);

#pragma once
// The DSP texts use the program's one locale-independent formatter and
// parser; this header keeps the DSP sources' include path.

#include "platform/number_text.h"

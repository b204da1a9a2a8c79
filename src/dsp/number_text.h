#pragma once
// The DSP texts use the program's one locale-independent number text
// (one definition of FormatFixed and ParseNumber for every library).

#include "platform/number_text.h"

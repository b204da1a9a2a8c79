#pragma once
// The program's one number formatter and parser live in the platform layer;
// this header keeps the DSP sources' include working.
#include "platform/number_text.h"

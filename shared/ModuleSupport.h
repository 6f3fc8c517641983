#pragma once

// The shared modules' support, published for the components too.
#include "OrlanShared/ModuleSupport.h"

#pragma once

// Everything of the value layer in one include.
#include "orlan/value/Clock.h"
#include "orlan/value/Conversions.h"
#include "orlan/value/Currency.h"
#include "orlan/value/Date.h"
#include "orlan/value/DateText.h"
#include "orlan/value/Format.h"
#include "orlan/value/NumberText.h"
#include "orlan/value/Rounding.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Text.h"
#include "orlan/value/ValueSettings.h"
#include "orlan/value/Variant.h"

#pragma once

// Everything of the locale layer in one include.
#include "orlan/locale/FormatCurrency.h"
#include "orlan/locale/LocaleFormat.h"
#include "orlan/locale/LocaleInfo.h"
#include "orlan/locale/LocaleOverrides.h"

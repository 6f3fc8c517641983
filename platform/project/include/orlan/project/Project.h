#pragma once

// Everything of the planning application stand-in in one include.
#include "orlan/project/Application.h"
#include "orlan/project/Assignment.h"
#include "orlan/project/Calendar.h"
#include "orlan/project/CallLog.h"
#include "orlan/project/Errors.h"
#include "orlan/project/Events.h"
#include "orlan/project/Plan.h"
#include "orlan/project/Resource.h"
#include "orlan/project/Task.h"
#include "orlan/project/TimeScaled.h"

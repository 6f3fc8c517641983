#pragma once

// Everything of the user interface layer in one include.
#include "orlan/ui/CapturingEventLog.h"
#include "orlan/ui/EventLog.h"
#include "orlan/ui/EventLogUserInterface.h"
#include "orlan/ui/FileEventLog.h"
#include "orlan/ui/MsgBox.h"
#include "orlan/ui/MsgBoxStyle.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/ui/ScriptedUserInterface.h"
#include "orlan/ui/SyslogEventLog.h"
#include "orlan/ui/TerminalUserInterface.h"
#include "orlan/ui/UserInterface.h"

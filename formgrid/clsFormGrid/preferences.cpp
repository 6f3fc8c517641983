// Each user's arrangement of a grid, kept from one opening of a form to the next.
#include "TableBinder/clsFormGrid.h"

namespace TableBinder {

// Until the users' settings are stored, a grid opens as its form and style leave it.
void clsFormGrid::LoadUserGridPreferences() {}
void clsFormGrid::LoadUserGridRowPreferences() {}
void clsFormGrid::SaveUserPreferences() {}

}  // namespace TableBinder

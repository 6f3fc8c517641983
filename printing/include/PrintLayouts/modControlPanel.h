#pragma once

namespace orlan::report {
class ActiveReport;
class Control;
}  // namespace orlan::report

// The user's date and currency formats applied to a layout's fields.
namespace PrintLayouts::modControlPanel {

// Both rules for every text field of every section; a failure is reported
// and leaves the remaining fields as designed.
void SetControlFormats(orlan::report::ActiveReport& layout);
// A designed "dd/mm/yyyy" becomes the user's date format.
void SetDateFormat(orlan::report::Control& field);
// A designed currency format becomes the user's, with or without cents.
void SetCurrencyFormat(orlan::report::Control& field);

}  // namespace PrintLayouts::modControlPanel

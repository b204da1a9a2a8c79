#pragma once
// The Array Setup Wizard driven as a user drives it: the mounting, the
// quantity typed, the first model of the list pressed and "No" to another
// model; and the main window's "Add Line Array" with it. The arrays the
// wizard leaves are what a user has, so the window's tests of line arrays
// start from them.

namespace lumira {
class TCabArray;
class TMainForm;
class TWizardArrayForm;
}  // namespace lumira

namespace lumira::test {

// A flown array of `cabinets` of the first model the wizard offers; with
// `picture`, the wizard's picture once the cabinets show in its preview.
void BuildFlownArray(TWizardArrayForm& wizard, int cabinets, const char* picture = nullptr);

// "Add Line Array", the wizard building a flown array of `cabinets`: the
// array the window added, or null (with a failure).
TCabArray* AddFlownArrayWithWizard(TMainForm& form, int cabinets);

}  // namespace lumira::test

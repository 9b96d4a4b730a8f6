#pragma once

namespace zephyl {

// What the one-key and the phone login screens do alike.

// The agreement links: the legal screens on the NOTICE layer, above the login screens.
void OpenPrivacyPolicy();
void OpenServiceAgreement();

// Sign-in with the number the carrier confirms for this phone's SIM. Without the agreement box
// ticked the user is sent to the privacy policy instead. With a number known (from the host's
// phone information, or a sign-in) the host runs the carrier's authorisation, and the sign-in flow
// takes its answer. Without one a dialog offers the SMS sign-in: its confirm replaces the one-key
// screen by the phone login screen (or brings the open one to the front).
void SignInWithCarrierNumber(bool agreementTicked);

}  // namespace zephyl

#pragma once

#include <string_view>

#include "screenmanager/ScreenNames.h"
#include "screens/common/ConsentScreen.h"

namespace zephyl {

// The membership shop's automatic renewal agreement. Either answer is stored (DATAKEY_AGREEMENT,
// "1" or "0") before it is announced as EVENT_AGREEMENT_OP, so a shop opened later reads the same
// answer; then the screen closes. It never quits the app.
class RenewalAgreementpanel final : public ConsentScreen {
public:
    static constexpr std::string_view kTypeName = ScreenName::RenewalAgreementpanel;

protected:
    void OnAgree() override { Answer(true); }
    void OnDecline() override { Answer(false); }

private:
    void Answer(bool agreed);
};

}  // namespace zephyl

/*
 * Returns the networking code's static keys and exchange counter to their process-start values.
 */
#include "net/ProcessState.h"

#include "core/WebData.h"
#include "net/Const.h"
#include "net/RsaKeySettings.h"

namespace zephyl {

// Copy the RSA keys in again afterwards; RSA calls fail while they are empty.
void ResetNetProcessState() {
    Const::desKey.clear();
    WebData::webSendIndex = 1;
    RsaKeySettings::RsaPublicKeyPem.clear();
    RsaKeySettings::RsaPrivateKeyPem.clear();
}

}  // namespace zephyl

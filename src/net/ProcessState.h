#pragma once

namespace zephyl {

// The pipeline's values that live as long as the process, outside any manager: the AES key handed
// out by the server, the numbering of exchanges and the two RSA keys copied in from the settings.
// The app started again inside the same process (and every test) begins from here, as a new
// process would: no key, so RSA first, and exchange number 1 next.
void ResetNetProcessState();

}  // namespace zephyl

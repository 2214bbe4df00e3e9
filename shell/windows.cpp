// The window instances.
#include "windows.h"

TF_main* F_main = nullptr;
TF_tch* F_tch = nullptr;
TF_about* F_about = nullptr;
TF_help* F_help = nullptr;
TF_edit* F_edit = nullptr;
TF_forms* F_forms = nullptr;

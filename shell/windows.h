// The program's windows, one instance each, made at start-up and kept until the program ends.
#pragma once

class TF_main;
class TF_tch;
class TF_about;
class TF_help;
class TF_edit;
class TF_forms;

extern TF_main* F_main;
extern TF_tch* F_tch;
extern TF_about* F_about;
extern TF_help* F_help;
extern TF_edit* F_edit;
extern TF_forms* F_forms;

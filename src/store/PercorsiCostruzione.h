#pragma once

#include <QString>

// Where the build found the program's data folder (icons, help, language tables)
// and where it wrote the empty archive module. The values live in one generated
// source so that no other unit carries a checkout's absolute paths.
QString CartellaDatiProgetto();
QString ModuloCostruito();

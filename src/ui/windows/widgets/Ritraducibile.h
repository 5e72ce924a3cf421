#pragma once
// A window that reads its own captions from the language texts: after a language change
// the main window asks every open one to read them again, without knowing which form it is.

namespace stirpo {

class Ritraducibile {
public:
    virtual ~Ritraducibile() = default;
    // Every caption again, in the current language.
    virtual void Ritraduci() = 0;
};

}  // namespace stirpo

#pragma once
// A save dialog asks before it names a file that exists. Where the chosen file is not
// replaced (an archive that a transfer adds records to), the caller holds one of these
// around its request and the dialog asks nothing.

namespace stirpo {

class SenzaDomandaSostituzione {
public:
    SenzaDomandaSostituzione() { ++livello(); }
    ~SenzaDomandaSostituzione() { --livello(); }
    SenzaDomandaSostituzione(const SenzaDomandaSostituzione&) = delete;
    SenzaDomandaSostituzione& operator=(const SenzaDomandaSostituzione&) = delete;

    // True while a caller holds one.
    static bool Attiva() { return livello() > 0; }

private:
    static int& livello() {
        static int n = 0;
        return n;
    }
};

}  // namespace stirpo

#pragma once
// A base for the classes that hold something only one object may own (a registration, a
// database statement, an open package, a held-back state): deriving from it makes the
// class neither copyable nor movable.

namespace stirpo {

class NonCopiabile {
protected:
    NonCopiabile() = default;
    ~NonCopiabile() = default;

public:
    NonCopiabile(const NonCopiabile&) = delete;
    NonCopiabile& operator=(const NonCopiabile&) = delete;
};

}  // namespace stirpo

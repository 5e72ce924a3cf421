#pragma once
// Engine error numbers the program handles, with the numbers the archive code has
// always used for them, so handlers read the same whatever engine sits below.

#include <QString>
#include <stdexcept>

namespace stirpo::jet {

namespace Err {
inline constexpr int ObjectNotSet = 91;          // object variable not set (closed database)
inline constexpr int FileNotFound = 53;
inline constexpr int BadFileName = 52;
inline constexpr int PermissionDenied = 70;
inline constexpr int PathFileAccess = 75;
inline constexpr int PathNotFound = 76;
inline constexpr int Syntax = 3075;              // syntax error in an expression or statement
inline constexpr int UnknownObject = 3078;       // table or query not found
inline constexpr int FieldNotFound = 3265;       // item not found in this collection
inline constexpr int CouldNotFindFile = 3024;
inline constexpr int DiskFull = 3026;
inline constexpr int NotAValidPassword = 3031;
inline constexpr int FileInUse = 3051;           // file already in use or not accessible
inline constexpr int FieldTooSmall = 3163;       // field is too small for the data
inline constexpr int NoCurrentRecord = 3021;
inline constexpr int DuplicateObject = 3010;     // table or column already exists
inline constexpr int UpdateWithoutEdit = 3020;
inline constexpr int NotUpdatable = 3027;
inline constexpr int ObjectInvalid = 3420;       // object invalid or no longer set
inline constexpr int NotADatabase = 3343;        // unrecognised database format
inline constexpr int CannotShrink = 3822;        // stored data longer than a new column size
inline constexpr int Constraint = 3022;          // a constraint refused the change
inline constexpr int TransactionState = 3034;    // commit or rollback without a transaction
inline constexpr int Generic = 3146;             // other engine failure
}  // namespace Err

// The one exception type of the database layer: a number from Err and a description.
class JetError : public std::runtime_error {
public:
    JetError(int number, const QString& description)
        : std::runtime_error(description.toStdString()), number_(number), description_(description) {}
    int number() const { return number_; }
    const QString& description() const { return description_; }

private:
    int number_;
    QString description_;
};

}  // namespace stirpo::jet

/*
 * Database owns one connection and a map of prepared Statements keyed by their SQL text. cached()
 * hands out a StatementUse, which resets and unbinds its Statement when the use ends, so one text
 * can have only one use open at a time. Every SQLite failure is thrown as a DbError built by
 * errorOf from the connection's extended code and system errno, and cause() turns that into a
 * reason. Transaction issues its BEGIN, COMMIT and ROLLBACK through Database::exec on the same
 * connection.
 */
#pragma once
// A thin RAII layer over SQLite: one connection, prepared statements with bound parameters only
// (outside input never becomes SQL text), and a transaction guard that rolls back unless
// committed.
#include <sqlite3.h>

#include <cerrno>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace ServerDb {

// A failed use of the database. `code` is SQLite's extended result code (0 when the fault is not
// SQLite's) and `systemErrno` the errno of the system call that failed under it, if any.
struct DbError : std::runtime_error {
    explicit DbError(const std::string& message, int code = 0, int systemErrno = 0)
        : std::runtime_error(message), code(code), systemErrno(systemErrno)
    {
    }
    int code = 0;
    int systemErrno = 0;

    // The file holds pages SQLite cannot read as a database.
    bool damaged() const { return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB; }
    // What happened, in words its reader can act on ("the disk is full").
    std::string cause() const
    {
        // The full-disk test runs before the switch, so an ENOSPC under SQLITE_IOERR reads as a
        // full disk and not as a read or write failure. The mask keeps only the primary code:
        // SQLITE_IOERR_WRITE, 778, becomes SQLITE_IOERR, 10.
        if (systemErrno == ENOSPC || systemErrno == EDQUOT || (code & 0xff) == SQLITE_FULL) return "the disk is full";
        if (systemErrno == EROFS || (code & 0xff) == SQLITE_READONLY) return "the database is read-only";
        if (damaged()) return "the database file is damaged";
        switch (code & 0xff) {
        case SQLITE_CANTOPEN:
            // A refused open whose system call failed with EACCES or EPERM is a matter of
            // permissions, not of a missing or unreachable file.
            return systemErrno == EACCES || systemErrno == EPERM ? "the database file may not be opened"
                                                                 : "the database file cannot be opened";
        case SQLITE_PERM:
        case SQLITE_AUTH: return "the database file may not be opened";
        case SQLITE_IOERR: return "the disk could not be read or written";
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return "the database is busy";
        case SQLITE_NOMEM: return "the server is out of memory";
        default: return "the database failed";
        }
    }
};

namespace Detail {
inline DbError errorOf(sqlite3* db, int rc, const std::string& message)
{
    // Prefers the connection's extended code, and falls back to rc when there is no connection or
    // the connection itself reports SQLITE_OK.
    const int code = db ? sqlite3_extended_errcode(db) : rc;
    return DbError(message, code != SQLITE_OK ? code : rc, db ? sqlite3_system_errno(db) : 0);
}
} // namespace Detail

class Statement {
public:
    Statement(sqlite3* db, std::string_view sql) : db_(db)
    {
        // The explicit length means the SQL need not end in a NUL. With no tail pointer, any text
        // after the first statement is ignored.
        if (const int rc = sqlite3_prepare_v2(db, sql.data(), int(sql.size()), &stmt_, nullptr); rc != SQLITE_OK)
            throw Detail::errorOf(db, rc, std::string("prepare failed: ") + sqlite3_errmsg(db) + " in " + std::string(sql));
    }
    // stmt_ stays null when the SQL holds only whitespace or comments, and finalizing null does
    // nothing.
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameter indices start at 1. An out-of-range index or a value that is too large throws
    // through check().
    Statement& bind(int index, std::int64_t v) { check(sqlite3_bind_int64(stmt_, index, v)); return *this; }
    Statement& bind(int index, int v) { return bind(index, std::int64_t(v)); }
    Statement& bind(int index, double v) { check(sqlite3_bind_double(stmt_, index, v)); return *this; }
    Statement& bind(int index, std::string_view v)
    {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's buffer may go away right
        // after the bind.
        check(sqlite3_bind_text(stmt_, index, v.data(), int(v.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement& bind(int index, const std::string& v) { return bind(index, std::string_view(v)); }
    Statement& bind(int index, const char* v) { return bind(index, std::string_view(v)); }
    Statement& bindNull(int index) { check(sqlite3_bind_null(stmt_, index)); return *this; }
    // An empty optional binds SQL NULL, and a filled one binds through the overload for its value
    // type.
    template <typename T>
    Statement& bind(int index, const std::optional<T>& v) { return v ? bind(index, *v) : bindNull(index); }

    // True while a row is available.
    bool step()
    {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        // Any other code throws, for example a constraint failure or SQLITE_BUSY once the busy
        // timeout has run out.
        throw Detail::errorOf(db_, rc, std::string("step failed: ") + sqlite3_errmsg(db_));
    }
    // Steps to the end and discards any rows.
    void run() { while (step()) {} }
    // Clearing the bindings after the reset means the next use starts with every parameter NULL
    // and not with the previous use's values.
    void reset() { sqlite3_reset(stmt_); sqlite3_clear_bindings(stmt_); }

    // Column indices start at 0, unlike bind indices.
    bool isNull(int col) const { return sqlite3_column_type(stmt_, col) == SQLITE_NULL; }
    std::int64_t int64(int col) const { return sqlite3_column_int64(stmt_, col); }
    double real(int col) const { return sqlite3_column_double(stmt_, col); }
    std::string text(int col) const
    {
        // sqlite3_column_text is called before sqlite3_column_bytes so that the byte count is that
        // of the text form. A NULL column comes back as an empty string, so use isNull to tell it
        // from ''.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
        return p ? std::string(p, std::size_t(sqlite3_column_bytes(stmt_, col))) : std::string();
    }
    std::string_view textView(int col) const
    {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
        // The view points into SQLite's memory. It is valid only until the next step, reset or
        // conversion of that column.
        return p ? std::string_view(p, std::size_t(sqlite3_column_bytes(stmt_, col))) : std::string_view();
    }

private:
    void check(int rc)
    {
        if (rc != SQLITE_OK) throw Detail::errorOf(db_, rc, std::string("bind failed: ") + sqlite3_errmsg(db_));
    }
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// One use of a cached statement: resets it (ending its read) when the use ends.
class StatementUse {
public:
    explicit StatementUse(Statement& s) : s_(&s) {}
    ~StatementUse()
    {
        if (s_) s_->reset();
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    template <typename... A>
    StatementUse& bind(A&&... args)
    {
        s_->bind(std::forward<A>(args)...);
        return *this;
    }
    bool step() { return s_->step(); }
    void run() { s_->run(); }
    void reset() { s_->reset(); }
    bool isNull(int col) const { return s_->isNull(col); }
    std::int64_t int64(int col) const { return s_->int64(col); }
    double real(int col) const { return s_->real(col); }
    std::string text(int col) const { return s_->text(col); }
    std::string_view textView(int col) const { return s_->textView(col); }

private:
    Statement* s_;
};

class Database {
public:
    Database() = default;
    ~Database() { close(); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void open(const std::string& path)
    {
        close();
        // SQLITE_OPEN_NOMUTEX leaves serialising the calls on this connection to the caller.
        if (const int rc = sqlite3_open_v2(path.c_str(), &db_,
                                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
            rc != SQLITE_OK) {
            // A null handle means SQLite could not even allocate one. Otherwise the handle must
            // still be closed, so the error is built from it first and closed afterwards.
            const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
            DbError error = db_ ? Detail::errorOf(db_, rc, "cannot open " + path + ": " + message)
                                : DbError("cannot open " + path + ": " + message, SQLITE_NOMEM);
            close();
            throw error;
        }
        // A locked database is retried for up to 10000 ms before SQLITE_BUSY comes back.
        sqlite3_busy_timeout(db_, 10000);
        // With extended codes on, DbError.code carries values such as SQLITE_IOERR_WRITE, which
        // the masks in DbError reduce again.
        sqlite3_extended_result_codes(db_, 1);
    }
    void close()
    {
        // The cache is cleared first, so its statements are finalized before the connection
        // closes.
        cache_.clear();
        if (db_) sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    bool isOpen() const { return db_ != nullptr; }
    sqlite3* handle() const { return db_; }

    void exec(std::string_view sql)
    {
        char* err = nullptr;
        // sqlite3_exec runs every statement in the text. The copy into std::string supplies the
        // terminating NUL.
        if (const int rc = sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &err); rc != SQLITE_OK) {
            std::string message = err ? err : "unknown error";
            sqlite3_free(err);
            throw Detail::errorOf(db_, rc, "exec failed: " + message);
        }
    }
    // An uncached statement owned by the caller and finalized when it is destroyed.
    Statement prepare(std::string_view sql) { return Statement(db_, sql); }
    // A prepared statement kept for reuse, reset and unbound; never hold two uses of one text at once.
    StatementUse cached(const std::string& sql)
    {
        auto it = cache_.find(sql);
        // The exact SQL text is the key: texts that differ only in spacing prepare separate
        // statements.
        if (it == cache_.end()) it = cache_.emplace(sql, std::make_unique<Statement>(db_, sql)).first;
        it->second->reset();
        return StatementUse(*it->second);
    }
    std::int64_t lastInsertId() const { return sqlite3_last_insert_rowid(db_); }
    int changes() const { return sqlite3_changes(db_); }

private:
    sqlite3* db_ = nullptr;
    std::map<std::string, std::unique_ptr<Statement>> cache_;
};

// BEGIN IMMEDIATE on construction; ROLLBACK on destruction unless commit() ran.
class Transaction {
public:
    // IMMEDIATE takes the write lock at BEGIN, so a competing writer waits, within the busy
    // timeout, before any work is done and not partway through it.
    explicit Transaction(Database& db) : db_(db) { db_.exec("BEGIN IMMEDIATE"); }
    ~Transaction()
    {
        if (!done_) {
            // Errors are swallowed because a destructor must not throw, often while another
            // exception is unwinding.
            try { db_.exec("ROLLBACK"); } catch (...) {}
        }
    }
    void commit()
    {
        // If COMMIT throws, done_ stays false and the destructor rolls back.
        db_.exec("COMMIT");
        done_ = true;
    }

private:
    Database& db_;
    bool done_ = false;
};

} // namespace ServerDb

#pragma once
// A whole-file write that replaces its target only when complete. The bytes
// go to a hidden temporary file beside the target ("." + name + random
// suffix, which listings skip); commit() flushes it to the disk and renames
// it over the target. Until then the old file stays untouched, and a file
// that is destroyed, closed or that fails a write before commit() is thrown
// away. Used for the player's data: settings, profiles, saved games.

#include <functional>

#include "files/real_file.h"

namespace Engine
{

class cAtomicFile : public cRealFile
{
public:
    // _path names the target; its folder must exist. _on_commit runs once the
    // new file is in place (the file manager indexes it there).
    explicit cAtomicFile(const String& _path, std::function<void()> _on_commit = {});
    ~cAtomicFile() override;

    ULong write(const void* _data, const ULong _length) override;
    // Without commit() this discards the new content.
    void close() override;

    // Puts the written bytes in the target's place. Raises an error, and
    // keeps the old target, when a write fell short or the disk refuses.
    void commit();

    const String& getPath() const { return m_path; }

private:
    void discard();

    String m_path;
    String m_temp_path;
    std::function<void()> m_on_commit;
    Bool m_failed = false;
    Bool m_committed = false;
};

}  // namespace Engine

// CBackupReplace: a new backup takes the place of the folder's earlier one as one whole.
//
// The new backup is fetched into a staging folder inside the chosen folder (".stowen-new": the
// moves below stay renames on one file system, and Gorrel, which reads only backup.cfg and the
// model folders, never looks into it). Only once every preset has arrived and the staged
// backup.cfg is written does it replace the earlier backup:
//   1. the earlier backup.cfg, then the earlier presets, move into ".stowen-old-part";
//   2. that folder is renamed ".stowen-old": from here every preset in place is a new one;
//   3. the new presets move into place, the new backup.cfg last.
// backup.cfg is what makes a folder restorable, so at every moment the folder restores as the
// earlier backup, as the new one, or (between 1 and 3) not at all; never as a mix of both, and
// never with presets the instrument no longer lists.
//
// Only backup.cfg and the preset file names of the model table belong to a backup: other files
// of the operator in the folder or in its model folders are neither moved nor removed. Model
// folders a replacement leaves empty are removed.
//
// A replacement that fails part way is undone at once. One cut off because the program ended
// is undone by the next backup into the folder, before anything else; the name of the folder
// holding the earlier files tells which step it reached. A staging folder left behind by a
// backup that never finished is removed then too.
#pragma once

#include <string>

#include "utilities/stowen/BackupFolder.h"

namespace stowen {

class CBackupReplace {
public:
    explicit CBackupReplace(const CBackupFolder& folder);

    const CBackupFolder& Staging() const { return m_staging; }

    // Puts back an earlier backup whose replacement was cut off, and removes what an unfinished
    // backup left. 1/0 (Error says why).
    int Recover();
    // A new, empty staging folder. 1/0.
    int BeginStaging();
    void DiscardStaging();
    // 1 when the staged backup is in place. On 0, EarlierKept tells whether the earlier backup
    // is back exactly as it was; otherwise Error names where its files are.
    int Commit();

    bool EarlierKept() const { return m_earlierKept; }
    const std::string& Error() const { return m_error; }

private:
    int MoveEarlierOut();
    int MoveNewIn();
    // Undoes a replacement from whichever step it reached. 1 when the folder holds the earlier
    // backup (or the finished new one) again.
    int Undo();
    // From ".stowen-old": once the new backup.cfg is in, removes the earlier files; before,
    // removes the new presets in place and names the folder ".stowen-old-part" again. 1/0.
    int TakeNewOut();
    int RemoveNewPresets();
    // From ".stowen-old-part", where every preset in place is an earlier one. 1/0.
    int PutEarlierBack();
    int Move(const std::string& from, const std::string& to);
    int MakeFolders(const std::string& path);
    int RemoveTree(const std::string& path);
    void RemoveEmptyModelFolders();

    CBackupFolder m_folder;
    CBackupFolder m_staging;
    CBackupFolder m_movingOut;
    CBackupFolder m_movedOut;
    bool m_earlierKept = true;
    std::string m_error;
};

}  // namespace stowen

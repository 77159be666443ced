// CBackupReplace: a new backup takes the place of the folder's earlier one as one whole.
//
// The new backup is fetched into a staging folder inside the chosen folder (".stowen-new": the
// moves below stay renames on one file system, and Gorrel, which reads only backup.cfg and the
// model folders, never looks into it). Only once every preset has arrived and the staged
// backup.cfg is written does it replace the earlier backup:
//   0. every staged file and the staging folders are flushed to the disk;
//   1. the earlier backup.cfg, then the earlier presets, move into ".stowen-old-part", and the
//      folders whose names changed are flushed;
//   2. that folder is renamed ".stowen-old": from here every preset in place is a new one;
//   3. the new presets move into place, and every folder whose names changed is flushed;
//   4. the new backup.cfg moves in last, and its folder is flushed;
//   5. only then are the earlier files removed.
// backup.cfg is what makes a folder restorable, so at every moment the folder restores as the
// earlier backup, as the new one, or (between 1 and 4) not at all; never as a mix of both, and
// never with presets the instrument no longer lists. A power cut at any step leaves either
// the earlier backup or the whole new one on the disk.
//
// Only backup.cfg and the preset file names of the model table belong to a backup: other files
// of the operator in the folder or in its model folders are neither moved nor removed. Model
// folders a replacement leaves empty are removed.
//
// The three working folders carry a mark file (".stowen-made") from the moment they are made
// until the last of their files is removed. A folder of one of their names without it is the
// operator's: nothing is done in the folder then, and Error says why; an empty one is removed.
//
// A replacement that fails part way is undone at once. One cut off because the program ended
// is undone by the next backup into the folder, before anything else; the name of the folder
// holding the earlier files tells which step it reached. A staging folder left behind by a
// backup that never finished, and model folders a cut-off clean-up left empty, are removed
// then too.
#pragma once

#include <initializer_list>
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
    // Removes the staging folder, when it is this program's.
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
    // Moves a file of a backup; a failure names it by its place in the chosen folder, as the
    // operator knows it, and says what the move was for.
    int MoveFile(const std::string& from, const std::string& to, const std::string& shown,
                 const char* what);
    int MakeFolders(const std::string& path);
    // Makes one working folder with its mark.
    int MakeOwnFolder(const CBackupFolder& folder);
    // 1 when none of the working folders is there without its mark.
    int CheckOwnFolders();
    // Removes a working folder, its mark last. 1/0.
    int RemoveTree(const CBackupFolder& folder);
    void RemoveEmptyModelFolders();
    // Step 0: the staged presets, backup.cfg and the staging folders. 1/0.
    int SyncStaged();
    // The folders whose names moves changed: each one's preset folders, model folders and
    // itself. 1/0.
    int SyncFolders(std::initializer_list<const CBackupFolder*> folders);
    int Sync(const std::string& path, bool folder);

    CBackupFolder m_folder;
    CBackupFolder m_staging;
    CBackupFolder m_movingOut;
    CBackupFolder m_movedOut;
    bool m_earlierKept = true;
    std::string m_error;
};

}  // namespace stowen

#pragma once

// Resource ids shared by the resource script and the code.
#define kIconApplication 1
#define kIconUT2004 101
#define kIconUT99 102
#define kIconQ3 103

// The pickers' list of the game's files found, added below the system's own controls of the
// file-open dialog: its template, and the caption and drop-down it holds.
#define kFoundFilesTemplate 201
#define kFoundFilesLabelId 1301
#define kFoundFilesListId 1302

#pragma once
// The file layer in one include: byte buffer, data path and path strings,
// files, folders.
#include "wkBuffer.h"
#include "wkDirectory.h"
#include "wkFile.h"
#include "wkFilePath.h"

#pragma once
// The file layer in one include: byte buffer, data path and path strings,
// files, folders.
#include "engine/core/wkBuffer.h"
#include "engine/core/wkDirectory.h"
#include "engine/core/wkFile.h"
#include "engine/core/wkFilePath.h"

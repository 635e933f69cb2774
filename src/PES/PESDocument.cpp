#include "PES/PESDocument.h"

std::vector<PESData> pesdataList;

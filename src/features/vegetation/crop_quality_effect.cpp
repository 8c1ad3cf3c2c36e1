#include "features/vegetation/crop_quality_effect.h"

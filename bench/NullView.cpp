#include "bench/NullView.h"

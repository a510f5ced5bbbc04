#pragma once

// Resource ids shared by the resource script and the code.
#define kIconApplication 1
#define kIconUT2004 101
#define kIconUT99 102
#define kIconQ3 103

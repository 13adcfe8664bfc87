#include <KyCommonAPI.h>

int main() { return KY_COMMONAPI_VERSION_MAJOR >= 1 ? 0 : 1; }

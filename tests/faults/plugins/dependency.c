/* The library that missing_dep.so needs; built where the loader never looks. */
__attribute__((visibility("default"))) int cx_missing_dependency_value(void) { return 7; }

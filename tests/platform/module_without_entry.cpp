// A shared object that loads like the wave player's module but lacks its entry, as a
// module of another program, or of another version, put in its place would.
extern "C" __attribute__((visibility("default"))) int korvelix_make_something_else() {
  return 42;
}

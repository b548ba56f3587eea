// The calculation engine library. Its entry point and dispatch come with the engine work.
namespace corvanta::calc {
int engineMarker() { return 0; }
}

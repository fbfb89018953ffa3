/* Converts INPUT into OUTPUT by calling W4WT as a linked host does, and prints the message. */
#include <stdio.h>
#include <vorelkaw/vorelkaw.h>

int main(int argc, char** argv) {
  int16_t code;
  if (argc != 3) return 64;
  code = W4WT(argv[1], argv[2], "1", 0, NULL);
  printf("%d %s\n", code, W4WLastMessage());
  return code;
}

// The program: the card table client.
#include "YarvClientRun.h"

int main(int argc, char** argv)
{
    return RunYarvClient(argc, argv);
}

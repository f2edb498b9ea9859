/*
 * Hands the process to Main, with FirstRunPlaces as the wizard's places source.
 */
#include "app/first_run_places.h"
#include "app/startup.h"

int main(int argc, char** argv) { return zentrova::Main(argc, argv, zentrova::FirstRunPlaces); }

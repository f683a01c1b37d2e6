#pragma once

#include <cups/cups.h>

// The spooler's client library, loaded when the first printed character goes
// to a spooler queue: a program that never prints never maps it (nor the
// TLS, Kerberos and discovery libraries it pulls in). Only its headers are
// used at build time.
struct CupsLibrary {
  decltype(&cupsServer) server;
  decltype(&ippPort) ipp_port;
  decltype(&cupsEncryption) encryption;
  decltype(&httpConnect2) connect;
  decltype(&httpClose) close;
  decltype(&httpError) error;
  decltype(&httpSetTimeout) set_timeout;
  decltype(&cupsGetDests2) get_dests;
  decltype(&cupsGetDest) get_dest;
  decltype(&cupsGetOption) get_option;
  decltype(&cupsFreeDests) free_dests;
  decltype(&cupsCopyDestInfo) copy_dest_info;
  decltype(&cupsFindDestSupported) find_dest_supported;
  decltype(&cupsFreeDestInfo) free_dest_info;
  decltype(&ippContainsString) contains_string;
  decltype(&cupsCreateJob) create_job;
  decltype(&cupsStartDocument) start_document;
  decltype(&cupsWriteRequestData) write_request_data;
  decltype(&cupsFinishDocument) finish_document;
  decltype(&cupsCancelJob2) cancel_job;
};

// The library, loaded on the first call; nullptr when it is not installed
// (or lacks a function we use), which is a printer that is not there.
const CupsLibrary* cups_library();

#pragma once
// The File commands that move a document to and from a scan file: Open (with
// the start-up file and the recent files), Save, Save As and their file dialog.
// Free functions on the document until they become its handlers.
#include <string>

namespace tavrin {

class CZelvorDoc;
class CScanFileLines;

// Shows "Error opening .scn file: \n" and the text, then empties the document.
void ReportScanFileOpenError(CZelvorDoc& doc, const std::string& strText);
// Clears m_bDirty and runs File New. The half-read devices go first, so that
// File New asks nothing about a chain the user never had open.
void EmptyDocumentAfterFailedRead(CZelvorDoc& doc);

// The common file dialog; strMode "SAVE" for the Save dialog, else Open. Sets
// m_strSavePath or m_strOpenPath (emptied on Cancel) and the scan folders.
void PromptScanFileName(CZelvorDoc& doc, const std::string& strTitle, const std::string& strMode);

// Open: the start-up file, m_strOpenPath or the Open dialog.
void OnFileOpen(CZelvorDoc& doc);
// Open of a given path (a recent file, the start-up file).
void DoFileOpen(CZelvorDoc& doc, const std::string& strPath);
// Recent file n, 0 to 3.
void OnFileMruFile(CZelvorDoc& doc, int nEntry);
// Save and Save As; 1 when the file was written, 0 when it could not be (said in
// a message) or the user cancelled the dialog (said nowhere).
int DoFileSave(CZelvorDoc& doc);
int DoFileSaveAs(CZelvorDoc& doc);

// Reads a whole scan file held in memory into the document, as Open does after
// File New: 1 when the file was whole and read, 0 when it was refused.
// pbScanning receives the scanning flag stored in it.
int ReadScanFileText(CZelvorDoc& doc, std::string strText, int* pbScanning = nullptr);
// The document as scan-file text.
std::string WriteScanFileText(CZelvorDoc& doc);

// Raises m_nDeviceNumber to the highest "DUT" number of the devices read.
void UpdateDeviceNumberFromNames(CZelvorDoc& doc);

}  // namespace tavrin

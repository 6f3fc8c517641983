-- Printed documents: the object names the layouts are known by, and each
-- company's replacement texts and fonts for the fields of its documents.
CREATE TABLE ObjectMasterList (
    ObjectID VARCHAR(20) NOT NULL PRIMARY KEY,
    ObjectName VARCHAR(100) NOT NULL
);
CREATE INDEX IX_ObjectMasterList_ObjectName ON ObjectMasterList (ObjectName);

CREATE TABLE DocumentTextReplacements (
    CompanyID INTEGER NOT NULL,
    dotrDocumentObjectID VARCHAR(20) NOT NULL,
    dotrDocumentFieldID VARCHAR(50) NOT NULL,
    dotrDocumentText VARCHAR(4000) NULL,
    -- 1 left, 2 centre, 3 right.
    dotrFieldAlignData SMALLINT NULL,
    dotrFieldFontName VARCHAR(50) NULL,
    dotrFieldFontSize FLOAT NULL,
    dotrFieldFontWeight FLOAT NULL,
    dotrFieldItalic BIT NULL,
    dotrFieldUnderline BIT NULL,
    dotrHideField BIT NULL,
    PRIMARY KEY (CompanyID, dotrDocumentObjectID, dotrDocumentFieldID)
);
